# Tested with the document on a real charting control (feed/tests).
