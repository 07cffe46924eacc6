# Tests of order placement: checks.
