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


[POI]
Type=0x0200
Label=Station Road
Data2=(55.8606,-4.2571)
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


[POI]
Type=0x0200
Label=High Street
Data2=(55.1,-4.1)
[END]

[POI]
Type=0x0200
Label=High Street
Data1=(55.1,-4.1)
[END]


[POI]
Type=0x0200
Label=High Street
Data0=(55.1,-4.1)
[END]


[POI]
Type=0x0200
Label=Data2 Lane,Data1 Gate
Data2=(55.3,-4.3)
[END]

[POI]
Type=0x0200
Label=Data2 Lane,Data1 Gate
Data1=(55.3,-4.3)
[END]


[POI]
Type=0x0200
Label=Data2 Lane,Data1 Gate
Data0=(55.3,-4.3)
[END]


