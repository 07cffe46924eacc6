# The message model and its two text encodings. Also read by the fuzzing
# build, which compiles these sources on their own.
set(ZORMSG_CODEC_SOURCES
  number_text ZORField ZORRepGroup ZORFieldMap ZORMessage ZORMessageStatics ZORMessageCache
  eastern_time codec native_codec fix_tables fix_values fix_codec message_log)
list(TRANSFORM ZORMSG_CODEC_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/src/)
list(TRANSFORM ZORMSG_CODEC_SOURCES APPEND .cpp)
set(ZORMSG_INCLUDE_DIRS
  ${CMAKE_CURRENT_LIST_DIR}/include
  ${CMAKE_CURRENT_LIST_DIR}/../common/include
  ${CMAKE_CURRENT_LIST_DIR}/../platform/com/include
  ${CMAKE_CURRENT_LIST_DIR}/../platform/win/include
  ${CMAKE_CURRENT_LIST_DIR}/../util/include)
