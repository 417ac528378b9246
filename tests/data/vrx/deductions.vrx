^AWRSI
^ABB2007
^AAE11110047
^AAD123456782
^AJYY
^ABDM
^ABEMR
^ABFCITIZEN
^ABGJOHN
^BFGN
^ABH12 MAIN ST
^AMESYDNEY
^AMFNSW
^APE2000
^ABK12 MAIN ST
^AXQSYDNEY
^AXRNSW
^APH2000
^ABQ14021966
^ACGN
^BOC02
^BOD99990000
^CZKN
^ABPOFFICE MANAGER
^ABO1231
^GFA51824753556
^AQB11000.00
^AQE52000
^AEI
^AED
^HDZ
^AEJ
^AEF
^ADJAlpha Life pension
^ADB900.00
^ADM8000
^ATD11900.00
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
^ATY52044
^ATR0
^DYAN
^BWZ0
^FZSN
^BLTN
^BLVN
^AQHN
^BLXN
^ARCAlpha Super Fund
^GZGA-77
^AMP3000
^HEA12004044937
^HEN
^XXXA
^AEB
ADDITIONAL INFORMATION FOR D9 NAT 16544 - 
1:  123 456 782.  
2:  MR  CITIZEN.  
3:  14/02/1966.  
4:  12 MAIN ST, SYDNEY NSW 2000.  
5:  02 9999 0000.  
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
^ZZZ