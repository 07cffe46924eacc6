# The data objects: cursor, records, live updates.
