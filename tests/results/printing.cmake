# Result printing tests: each test target is listed here as it is added.
