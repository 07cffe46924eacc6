# The view is tested in its control: its tests join the control's (control/tests).
