# Tests of the order module's inbound dispatch and normalisation.
