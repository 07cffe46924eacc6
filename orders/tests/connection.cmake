# Tests of the order module's connection to the order server.
