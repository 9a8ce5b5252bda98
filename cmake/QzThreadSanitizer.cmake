# QZ_TSAN: a ThreadSanitizer build, for the tests labelled "threads" (scripts/test builds just
# those in a tree of their own). It cannot share a tree with the other sanitizers.
option(QZ_TSAN "Build with ThreadSanitizer (the tests labelled threads)" OFF)
if(QZ_TSAN)
  if(QZ_SANITIZE OR QZ_FUZZ)
    message(FATAL_ERROR "QZ_TSAN cannot be combined with QZ_SANITIZE or QZ_FUZZ")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
