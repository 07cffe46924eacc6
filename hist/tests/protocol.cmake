# The history-server exchange and the payload decoding.
