// Reads a map IMG built by mkgmap back through mkgmap's own reader classes, every map (tile) in
// it: the maps of a gmapsupp.img one after the other.
//   ImgPoints MAP.img          every point, one per line:
//       level <TAB> resolution <TAB> type (hex) <TAB> label <TAB> latitude <TAB> longitude
//   ImgPoints --tiles MAP.img  the same with the tile's name (its eight-digit ID) first
//   ImgPoints --about MAP.img  what the map says about itself, one line each:
//       file <TAB> NAME.EXT               every file inside the IMG (MDR files: the index)
//       copyright <TAB> tile <TAB> text   the copyright messages of each tile
//       description <TAB> tile <TAB> text the description of each tile (from its MPS entry)
//       series <TAB> tile <TAB> text      the series name of each tile
//       family <TAB> text                 the family name (the MPS product description)
// Labels are written in UTF-8 exactly as mkgmap's own reader decodes them, so a test sees what
// a device would show.
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

import uk.me.parabola.imgfmt.app.Coord;
import uk.me.parabola.imgfmt.app.Label;
import uk.me.parabola.imgfmt.app.lbl.LBLFileReader;
import uk.me.parabola.imgfmt.app.trergn.Point;
import uk.me.parabola.imgfmt.app.trergn.RGNFileReader;
import uk.me.parabola.imgfmt.app.trergn.Subdivision;
import uk.me.parabola.imgfmt.app.trergn.TREFileReader;
import uk.me.parabola.imgfmt.app.trergn.Zoom;
import uk.me.parabola.imgfmt.fs.DirectoryEntry;
import uk.me.parabola.imgfmt.fs.FileSystem;
import uk.me.parabola.imgfmt.mps.MapBlock;
import uk.me.parabola.imgfmt.mps.MpsFileReader;
import uk.me.parabola.imgfmt.mps.ProductBlock;
import uk.me.parabola.imgfmt.sys.ImgFS;

public final class ImgPoints {
    private ImgPoints() {}

    public static void main(String[] args) throws Exception {
        String mode = args.length == 2 ? args[0] : "";
        if (!(args.length == 1 || (args.length == 2 && (mode.equals("--tiles") || mode.equals("--about"))))) {
            System.err.println("usage: ImgPoints [--tiles | --about] <map.img>");
            System.exit(2);
        }
        PrintStream out = new PrintStream(System.out, false, StandardCharsets.UTF_8);
        FileSystem fs = ImgFS.openFs(args[args.length - 1]);
        try {
            List<String> tiles = new ArrayList<>();
            for (DirectoryEntry entry : fs.list()) {
                if (mode.equals("--about") && !entry.getName().isBlank())
                    out.printf("file\t%s%n", entry.getFullName());
                if ("TRE".equals(entry.getExt()))
                    tiles.add(entry.getName());
            }
            if (tiles.isEmpty())
                throw new IllegalStateException("No TRE entry in img file");
            for (String tile : tiles) {
                if (mode.equals("--about"))
                    about(fs, tile, out);
                else
                    points(fs, tile, mode.equals("--tiles") ? tile + "\t" : "", out);
            }
            if (mode.equals("--about"))
                products(fs, out);
        } finally {
            fs.close();
        }
        out.flush();
    }

    private static void points(FileSystem fs, String tile, String prefix, PrintStream out)
            throws Exception {
        TREFileReader tre = new TREFileReader(fs.open(tile + ".TRE", "r"));
        RGNFileReader rgn = new RGNFileReader(fs.open(tile + ".RGN", "r"));
        rgn.setLblFile(new LBLFileReader(fs.open(tile + ".LBL", "r")));
        for (Zoom zoom : tre.getMapLevels()) {
            if (zoom == null)
                continue;
            for (Subdivision division : tre.subdivForLevel(zoom.getLevel())) {
                for (Point point : rgn.pointsForSubdiv(division, false)) {
                    Label label = point.getLabel();
                    String text = label == null || label.getText() == null ? "" : label.getText();
                    Coord at = point.getLocation();
                    out.printf(Locale.ROOT, "%s%d\t%d\t0x%x\t%s\t%.5f\t%.5f%n", prefix,
                            zoom.getLevel(), zoom.getResolution(), point.getType(), text,
                            at.getLatDegrees(), at.getLonDegrees());
                }
            }
        }
    }

    private static void about(FileSystem fs, String tile, PrintStream out) throws Exception {
        TREFileReader tre = new TREFileReader(fs.open(tile + ".TRE", "r"));
        LBLFileReader lbl = new LBLFileReader(fs.open(tile + ".LBL", "r"));
        for (String text : tre.getCopyrights(lbl))
            out.printf("copyright\t%s\t%s%n", tile, text);
    }

    private static void products(FileSystem fs, PrintStream out) throws Exception {
        for (DirectoryEntry entry : fs.list()) {
            if (!"MPS".equals(entry.getExt()))
                continue;
            MpsFileReader mps = new MpsFileReader(fs.open(entry.getFullName(), "r"), 0);
            for (MapBlock map : mps.getMaps()) {
                String tile = String.format(Locale.ROOT, "%08d", map.getMapNumber());
                out.printf("description\t%s\t%s%n", tile, map.getMapDescription());
                out.printf("series\t%s\t%s%n", tile, map.getSeriesName());
            }
            for (ProductBlock product : mps.getProducts())
                out.printf("family\t%s%n", product.getDescription());
            mps.close();
        }
    }
}
