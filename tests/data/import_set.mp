[POI]
Type=0x0200
Label=Main Road,Church
Data2=(55.8642,-4.2518)
[END]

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


