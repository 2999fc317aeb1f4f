DEF FNa (n) = FNa(n + 1)
x = FNa(1)
