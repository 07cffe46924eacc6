# tests of the mirror
