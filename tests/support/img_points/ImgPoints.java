// Prints every point of a map IMG built by mkgmap, one per line:
//   level <TAB> resolution <TAB> type (hex) <TAB> label <TAB> latitude <TAB> longitude
// Labels are written in UTF-8 exactly as mkgmap's own reader decodes them, so a test sees what
// a device would show. Usage: java -cp mkgmap.jar:<classes> ImgPoints <ID>.img
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

import uk.me.parabola.imgfmt.app.Coord;
import uk.me.parabola.imgfmt.app.Label;
import uk.me.parabola.imgfmt.app.map.MapReader;
import uk.me.parabola.imgfmt.app.trergn.Point;
import uk.me.parabola.imgfmt.app.trergn.Zoom;

public final class ImgPoints {
    private ImgPoints() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: ImgPoints <map.img>");
            System.exit(2);
        }
        PrintStream out = new PrintStream(System.out, false, StandardCharsets.UTF_8);
        try (MapReader map = new MapReader(args[0])) {
            for (Zoom zoom : map.getLevels()) {
                if (zoom == null)
                    continue;
                for (Point point : map.pointsForLevel(zoom.getLevel(), MapReader.WITHOUT_EXT_TYPE_DATA)) {
                    Label label = point.getLabel();
                    String text = label == null || label.getText() == null ? "" : label.getText();
                    Coord at = point.getLocation();
                    out.printf(Locale.ROOT, "%d\t%d\t0x%x\t%s\t%.5f\t%.5f%n", zoom.getLevel(),
                            zoom.getResolution(), point.getType(), text, at.getLatDegrees(),
                            at.getLonDegrees());
                }
            }
        }
        out.flush();
    }
}
