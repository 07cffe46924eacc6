# Tests of order placement: submit.
