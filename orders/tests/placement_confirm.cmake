# Tests of order placement: confirm.
