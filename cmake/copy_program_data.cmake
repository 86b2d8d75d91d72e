# Copies the program folder's read-only data beside the executable.
# Usage: cmake -DSRC=<data folder> -DDST=<target folder> -P copy_program_data.cmake
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
