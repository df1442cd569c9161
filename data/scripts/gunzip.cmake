# cmake -DIN=file.gz -DOUT=file -P gunzip.cmake: unpacks one gzip file (gzip is part of every
# Debian system).
execute_process(COMMAND gzip -dc ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "could not unpack ${IN}")
endif()
