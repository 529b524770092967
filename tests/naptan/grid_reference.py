# Independent reference: transverse Mercator inverse (OS formulae) + 7-parameter Helmert.
from math import *
def tm_inverse(E,N,a,b,F0,lat0,lon0,E0,N0):
    lat0,lon0=radians(lat0),radians(lon0)
    e2=1-b*b/(a*a); n=(a-b)/(a+b)
    def M(lat):
        return b*F0*((1+n+5/4*n**2+5/4*n**3)*(lat-lat0)-(3*n+3*n**2+21/8*n**3)*sin(lat-lat0)*cos(lat+lat0)
          +(15/8*n**2+15/8*n**3)*sin(2*(lat-lat0))*cos(2*(lat+lat0))-35/24*n**3*sin(3*(lat-lat0))*cos(3*(lat+lat0)))
    lat=lat0+(N-N0)/(a*F0)
    while abs(N-N0-M(lat))>=1e-6: lat+=(N-N0-M(lat))/(a*F0)
    nu=a*F0/sqrt(1-e2*sin(lat)**2); rho=a*F0*(1-e2)/(1-e2*sin(lat)**2)**1.5; eta2=nu/rho-1
    t=tan(lat); s=1/cos(lat); dE=E-E0
    VII=t/(2*rho*nu); VIII=t/(24*rho*nu**3)*(5+3*t*t+eta2-9*t*t*eta2); IX=t/(720*rho*nu**5)*(61+90*t*t+45*t**4)
    X=s/nu; XI=s/(6*nu**3)*(nu/rho+2*t*t); XII=s/(120*nu**5)*(5+28*t*t+24*t**4); XIIA=s/(5040*nu**7)*(61+662*t*t+1320*t**4+720*t**6)
    return lat-VII*dE**2+VIII*dE**4-IX*dE**6, lon0+X*dE-XI*dE**3+XII*dE**5-XIIA*dE**7
def to_cart(lat,lon,a,b):
    e2=1-b*b/(a*a); nu=a/sqrt(1-e2*sin(lat)**2)
    return nu*cos(lat)*cos(lon), nu*cos(lat)*sin(lon), (1-e2)*nu*sin(lat)
def helmert(x,y,z,tx,ty,tz,rx,ry,rz,s):  # position vector
    rx,ry,rz=[radians(v/3600) for v in (rx,ry,rz)]; k=1+s*1e-6
    return tx+k*(x-rz*y+ry*z), ty+k*(rz*x+y-rx*z), tz+k*(-ry*x+rx*y+z)
def from_cart(x,y,z,a,b):
    e2=1-b*b/(a*a); p=hypot(x,y); lat=atan2(z,p*(1-e2))
    for _ in range(20): nu=a/sqrt(1-e2*sin(lat)**2); lat=atan2(z+e2*nu*sin(lat),p)
    return degrees(lat),degrees(atan2(y,x))
airy=(6377563.396,6356256.909); mod_airy=(6377340.189,6377340.189*(1-1/299.3249646)); wgs=(6378137.0,6356752.314245)
def uk(E,N):
    lat,lon=tm_inverse(E,N,*airy,0.9996012717,49,-2,400000,-100000)
    return from_cart(*helmert(*to_cart(lat,lon,*airy),446.448,-125.157,542.06,0.15,0.247,0.842,-20.489),*wgs)
def ie(E,N):
    lat,lon=tm_inverse(E,N,*mod_airy,1.000035,53.5,-8,200000,250000)
    return from_cart(*helmert(*to_cart(lat,lon,*mod_airy),482.5,-130.6,564.6,-1.042,-0.214,-0.631,8.15),*wgs)
lat,lon=tm_inverse(651409.903,313177.270,*airy,0.9996012717,49,-2,400000,-100000)
print("OSGB36 check", degrees(lat), degrees(lon), "OS: 52.6575703 1.7179216")
for E,N in [(651409.903,313177.270),(530000,180000),(325000,673000)]: print("UK",E,N,"%.7f %.7f"%uk(E,N))
for E,N in [(315904,234671),(146000,80000)]: print("IE",E,N,"%.7f %.7f"%ie(E,N))
