# The standard controls.
