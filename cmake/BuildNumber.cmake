# The build stamps the library data file and the program with one build number.
set(ORVANTA_BUILD_NUMBER 293501)
