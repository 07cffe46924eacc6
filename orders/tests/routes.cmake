# Tests of the order module's routes and symbol helpers.
