# The frame is tested with the control (control/tests).
