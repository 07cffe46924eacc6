# Tests of order placement: cancel.
