[POI]
Type=0x0200
Label=Main Road,Church
Data1=(55.8642,-4.2518)
[END]

[POI]
Type=0x0200
Label=Main Road,Church
Data0=(55.8642,-4.2518)
[END]


[POI]
Type=0x0200
Label=Station Road
Data1=(55.8606,-4.2571)
[END]

[POI]
Type=0x0200
Label=Station Road
Data0=(55.8606,-4.2571)
[END]


