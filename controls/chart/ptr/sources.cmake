# Header-only templates.
list(APPEND ZORCHART_SOURCES)
