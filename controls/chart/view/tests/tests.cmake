# The view's part so far is tested with the document (doc/tests).
