# Result entry tests: each test target is listed here as it is added.
