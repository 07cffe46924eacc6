# Device contexts, fonts, images, rendering and the X screen.
