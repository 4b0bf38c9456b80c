# cmake -DSRC=<data folder> -DDST=<program folder> -P CopyData.cmake
# Copies the shipped files into the program folder, leaving out the authored CSV tables.
file(COPY ${SRC}/ DESTINATION ${DST} PATTERN "*.csv" EXCLUDE)
