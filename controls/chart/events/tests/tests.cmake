# Tested with the document's feeding (feed/tests).
