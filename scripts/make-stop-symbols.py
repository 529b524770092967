#!/usr/bin/env python3
"""Writes data/typ/corvane-stops.txt, the stop symbols in mkgmap's text TYP format: one
20x20 symbol per stop kind's suggested type (mp/kind_types.cpp), a letter on a rounded square
of the kind's colour, with darker colours for the night. Run it after changing a symbol here;
the program builds the text in (src/core/mapbuild/stop_symbols.h)."""
import pathlib

font = {
 'B': ["11110","10001","10001","11110","10001","10001","11110"],
 'R': ["11110","10001","10001","11110","10100","10010","10001"],
 'M': ["10001","11011","10101","10101","10001","10001","10001"],
 'F': ["11111","10000","10000","11110","10000","10000","10000"],
 'A': ["00100","01010","10001","10001","11111","10001","10001"],
 'T': ["11111","00100","00100","00100","00100","00100","00100"],
 'o': ["00000","01110","11111","11111","11111","01110","00000"],
}
kinds = [
 # type, name, glyph, day fill, day glyph, night fill, night glyph
 ("0x2f17","Bus stop",'B',"#d42e12","#ffffff","#7a1a0a","#e0e0e0"),
 ("0x2f08","Rail station",'R',"#1d3f94","#ffffff","#14295c","#e0e0e0"),
 ("0x2f18","Tram or metro stop",'M',"#1b8a3a","#ffffff","#0f5223","#e0e0e0"),
 ("0x2f19","Ferry terminal",'F',"#0a7fa8","#ffffff","#075068","#e0e0e0"),
 ("0x2f04","Airport",'A',"#6a2c91","#ffffff","#42195c","#e0e0e0"),
 ("0x2f1a","Taxi rank",'T',"#ffd200","#000000","#9c8000","#101010"),
 ("0x2f1b","Other stop",'o',"#6e6e6e","#ffffff","#444444","#d0d0d0"),
]
N=20
def icon(glyph, fill, fg):
    cut={(0,0),(1,0),(0,1)}
    def inside(x,y):
        if x<0 or y<0 or x>=N or y>=N: return False
        cx=min(x,N-1-x); cy=min(y,N-1-y)
        return (cx,cy) not in cut
    rows=[[' ']*N for _ in range(N)]
    for y in range(N):
        for x in range(N):
            if not inside(x,y): continue
            edge=not all(inside(x+dx,y+dy) for dx,dy in ((1,0),(-1,0),(0,1),(0,-1)))
            rows[y][x]='k' if edge else 'a'
    g=font[glyph]
    for gy,line in enumerate(g):
        for gx,c in enumerate(line):
            if c=='1':
                for dy in range(2):
                    for dx in range(2):
                        rows[3+2*gy+dy][5+2*gx+dx]='b'
    return ['"'+''.join(r)+'"' for r in rows]
out=[]
out.append("; -*- coding: ascii -*-")
out.append("; Corvane stop symbols: one POI symbol per stop kind, in day and night colours.")
out.append("; mkgmap compiles this text into the TYP subfile of each map it builds.")
out.append("; Written by scripts/make-stop-symbols.py.")
out.append("")
out.append("[_id]")
out.append("FID=338")
out.append("ProductCode=1")
out.append("CodePage=1252")
out.append("[end]")
for t,name,g,df,dg,nf,ng in kinds:
    out.append("")
    out.append("[_point]")
    out.append("Type="+t)
    out.append("String=0x04,"+name)
    out.append("DayXpm=\"%d %d 4 1\"" % (N,N))
    out.append('"a c %s"' % df); out.append('"b c %s"' % dg); out.append('"k c #202020"'); out.append('"  c none"')
    out+=icon(g,df,dg)
    out.append("NightXpm=\"%d %d 4 1\"" % (N,N))
    out.append('"a c %s"' % nf); out.append('"b c %s"' % ng); out.append('"k c #000000"'); out.append('"  c none"')
    out+=icon(g,nf,ng)
    out.append("[end]")
target = pathlib.Path(__file__).resolve().parent.parent / 'data' / 'typ' / 'corvane-stops.txt'
target.write_text('\n'.join(out) + '\n', encoding='ascii')
