# The registry's tests come with the data manager.
