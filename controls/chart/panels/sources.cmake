# The mirror of the charting control's panels, series, indicators and lines.
list(APPEND ZORCHART_SOURCES)
