Menu
SUB Menu
STATIC depth
n = 0
again: n = n + 1: IF n < 10000 THEN GOSUB again
depth = depth + 1: IF depth = 200 THEN EXIT SUB
Menu
END SUB
