^AWRSI
^ABB2007
^AAE11110047
^AAD123456782
^AJYY
^ABDF
^ABEMS
^ABFCitizen
^ABGJane
^BFGN
^ABH12 Example Street
^AMECanberra
^AMFACT
^APE2600
^ABK3 Home Road
^AXQHall
^AXRACT
^APH2618
^ABQ15031970
^ACGN
^BOC02
^BOD61234567
^CZKY
^ABV062000
^BFE12345678
^ANHJ M Citizen
^ABPSecondary school teacher
^ABO2413
^GFA51824753556
^AQB11000.00
^AQE52000
^AEI
^AED
^HDZ
^AEJ
^AEF
^GFA
^AQB0.00
^AQE4000
^AEI
^AED
^HDZ
^AEJ
^AEF
^ADC100.00
^ADX800
^AEP20050
^ADJAlpha Super pension
^ADB900.00
^ADM6000
^ATD16200.00
^AFZ1234
^AGF120
^AGG3500
^AGH1500
^AMV2070
^ANIS
^AMA120
^AMB150
^ANJC
^AMC600
^BOOK
^AMD166
^AGI100
^BMA250
^IKP1500
^AMW1500
^ATY118898
^DYD300
^ATR300
^BWUMBP
^BWV4471234
^DYEH
^BWUMBP
^BWV4471234
^DYEH
^DYAN
^BWZ181
^BXA0
^DGG2850
^AFA95.40
^FZSY
^AWG2800
^BQV5600
^BLTY
^BLU3000
^BLVN
^AQHN
^FGA12000
^BYB12000
^BYCP
^AWJ1800.00
^BLXN
^AFS28100
^AKA9000
^GCG1500
^AKB3100
^AGZ2500
^ARCAlpha Super Fund
^GZGA-77
^AMP3000
^HEA12004044937
^HEN
^AJL51.17
^IFPN
^XXXA
^AEB
ADDITIONAL INFORMATION FOR D9 NAT 16544 - 
1:  123 456 782.  
2:  MS Jane Citizen.  
3:  15/03/1970.  
4:  12 Example Street, Canberra ACT 2600.  
5:  02 61234567.  
6:  Name of fund or company paying your pension or annuity:  Alpha Life Ltd.  
7:  Date your pension or annuity commenced:  01/07/2005.  
8:  yes.  Amount contributed after 30/6/83:  $40000.00.  Part of this amount you did not claim as a tax deduction:  $40000.00.  
9:  no.  
10:  no.  
11:  no.  
12:  no.  
13:  no.  
14:  no.  
15:  no.  
16:  no.  
17:  no.  
18:  no.  
19:  yes.  
20:  no.  
21:  no.  
22:  Income years ruling to cover:  2006-07 and later years.  
23:  no.  
Declaration:  
I declare that I am applying for my own private ruling and I certify that the information contained in this schedule is true and correct:  yes.
^XXXP
^GPKP
^AAVN
^ADAValley College
^ABC15032007
^BRBA
^GUU01021995
^BRC0
^BRD4425
^AAP4200.00
^AKK1000
^AKI20000
^XXXB
^CXI12 Harbour Street
^CXJHall
^CXKACT
^CXL2618
^CXM01072004
^DAF52
^CXP18200
^CXQ300
^CYE1200
^CXZ200
^CYA600
^CXR9000
^CYL7500
^XXXB
^CXI5 Hill Road
^CXJBraddon
^CXKACT
^CXL2612
^CXM15012007
^DAF24
^CXP9600
^CXS700
^CYH400
^GKT1500
^CYL7000
^ZZZ