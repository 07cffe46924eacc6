# The bar-building table comes next.
