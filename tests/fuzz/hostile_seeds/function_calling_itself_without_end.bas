x = F(1)
FUNCTION F (n)
F = F(n + 1)
END FUNCTION
