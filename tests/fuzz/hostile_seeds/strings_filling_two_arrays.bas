Menu
SUB Menu
DIM a$(-32768 TO 32767), b$(-32768 TO 32767)
FOR i% = -32768 TO 32767
a$(i%) = SPACE$(32767): b$(i%) = a$(i%)
NEXT
END SUB
