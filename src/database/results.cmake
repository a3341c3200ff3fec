# The procedures of result entry, verification and printing, and the demo results.
