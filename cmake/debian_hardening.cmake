# Everything is built with the hardening Debian builds its own packages with,
# as dpkg-buildflags gives it: fortified C library calls, the stack
# protector, format-string checks, full RELRO and BIND_NOW; Debian's
# compiler makes position-independent programs already. The optimisation and debugging levels stay the build type's, and source paths
# stay as they are.
#
# Sanitizer builds switch it off (-DVANTORI_HARDENING=OFF): the fortified
# copies of memcpy and friends would hide accesses from AddressSanitizer.
option(VANTORI_HARDENING "Build with Debian's hardening flags" ON)
if(NOT VANTORI_HARDENING)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found (Debian package dpkg-dev): building without Debian's hardening flags")
  return()
endif()

# The flags of one kind (CPPFLAGS, CXXFLAGS or LDFLAGS), without those the
# build type decides.
function(debian_build_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${text}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

debian_build_flags(CPPFLAGS cpp_flags)
debian_build_flags(CXXFLAGS cxx_flags)
debian_build_flags(LDFLAGS ld_flags)
# _FORTIFY_SOURCE works only in optimised code; an unoptimised build would
# warn about it in every file.
list(TRANSFORM cpp_flags REPLACE "^(-D_FORTIFY_SOURCE=.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
add_compile_options(${cpp_flags} ${cxx_flags})
add_link_options(${ld_flags})
