# Tests of order placement: records.
