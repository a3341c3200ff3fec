# Result verification: its sources are listed here as they are added.
