// Lists the subfiles of a Garmin IMG as mkgmap's own reader finds them, one per line:
//   name.ext <TAB> size
// and for a TYP subfile (the symbols) also what it holds, read from its header:
//   <TAB> family ID <TAB> product ID <TAB> the POI types it has symbols for, in hex, by blanks
// A compiled TYP file (.typ) given on its own gives that last part alone.
// Usage: java -cp mkgmap.jar:<classes> ImgFiles <map>.img | <symbols>.typ
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.ArrayList;
import java.util.List;

import uk.me.parabola.imgfmt.fs.DirectoryEntry;
import uk.me.parabola.imgfmt.fs.FileSystem;
import uk.me.parabola.imgfmt.fs.ImgChannel;
import uk.me.parabola.imgfmt.sys.ImgFS;

public final class ImgFiles {
    private ImgFiles() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: ImgFiles <map.img> | <symbols.typ>");
            System.exit(2);
        }
        if (args[0].endsWith(".typ")) {
            byte[] typ = java.nio.file.Files.readAllBytes(java.nio.file.Path.of(args[0]));
            System.out.println(typ_contents(ByteBuffer.wrap(typ).order(ByteOrder.LITTLE_ENDIAN))
                    .substring(1));
            return;
        }
        try (FileSystem fs = ImgFS.openFs(args[0])) {
            for (DirectoryEntry entry : fs.list()) {
                if (entry.isSpecial())
                    continue;
                StringBuilder line = new StringBuilder();
                line.append(entry.getName()).append('.').append(entry.getExt()).append('\t')
                        .append(entry.getSize());
                if (entry.getExt().equals("TYP"))
                    line.append(typ_contents(read(fs, entry)));
                System.out.println(line);
            }
        }
    }

    private static ByteBuffer read(FileSystem fs, DirectoryEntry entry) throws Exception {
        ByteBuffer content = ByteBuffer.allocate(entry.getSize()).order(ByteOrder.LITTLE_ENDIAN);
        try (ImgChannel channel = fs.open(entry.getFullName(), "r")) {
            while (content.hasRemaining() && channel.read(content) > 0) {
            }
        }
        content.flip();
        return content;
    }

    // The header of a compiled TYP: "GARMIN TYP" at 2, the family and product IDs at 0x2f, the
    // index of the point symbols (offset, size of an entry, size of all) at 0x33. Each entry
    // begins with the type shifted left by five bits, or'ed with the subtype.
    private static String typ_contents(ByteBuffer typ) {
        byte[] name = new byte[10];
        typ.position(2);
        typ.get(name);
        if (!new String(name, java.nio.charset.StandardCharsets.US_ASCII).equals("GARMIN TYP"))
            return "\tnot a TYP";
        int family = typ.getShort(0x2f) & 0xffff;
        int product = typ.getShort(0x31) & 0xffff;
        int offset = typ.getInt(0x33);
        int entry = typ.getShort(0x37) & 0xffff;
        int size = typ.getInt(0x39);
        List<String> points = new ArrayList<>();
        for (int at = offset; entry > 0 && at + entry <= offset + size; at += entry) {
            int word = typ.getShort(at) & 0xffff;
            points.add(String.format("0x%x%02x", word >> 5, word & 0x1f));
        }
        return "\t" + family + "\t" + product + "\t" + String.join(" ", points);
    }
}
