# risdb generate: made-up requests for load tests and benchmarks.
target_sources(risdb PRIVATE GenerateCommand.cpp)
