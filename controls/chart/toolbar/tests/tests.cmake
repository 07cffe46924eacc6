# The toolbar is tested in its frame with the control: its tests join the control's (control/tests).
