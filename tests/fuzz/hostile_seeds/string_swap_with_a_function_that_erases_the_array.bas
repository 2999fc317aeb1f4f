REDIM a$(5)
a$(1) = "one": a$(2) = "two"
SWAP a$(1), a$(F%)
FUNCTION F%
SHARED a$()
ERASE a$
F% = 2
END FUNCTION
