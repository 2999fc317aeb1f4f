again: GOSUB again
