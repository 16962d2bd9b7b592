# What the include-root tests share: compile(name text expect_ok expect_text)
# compiles a small file with the include folders INCLUDES (scratch files in
# WORK); a file expected to compile must, and one expected to fail must fail
# with expect_text in its errors.  ROOT names the include root in messages.
file(MAKE_DIRECTORY "${WORK}")
set(flags -std=c++20 -fsyntax-only -fPIC -Wfatal-errors)
foreach(d ${INCLUDES})
  list(APPEND flags "-I${d}")
endforeach()

function(compile name text expect_ok expect_text)
  file(WRITE "${WORK}/${name}.cpp" "${text}\nint main() { return 0; }\n")
  execute_process(COMMAND "${CXX}" ${flags} "${WORK}/${name}.cpp"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: a header of ${ROOT} did not compile with its include folders:\n${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "${name}: compiled with the include folders of ${ROOT}, which must keep it out")
  elseif(NOT expect_ok AND NOT err MATCHES "${expect_text}")
    message(FATAL_ERROR "${name}: failed, but not for the expected reason (${expect_text}):\n${err}")
  endif()
endfunction()
