# Compiler flags shared by every target of the project.
add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-missing-field-initializers)
endif()

if(QM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(QM_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

if(QM_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# qm_sources(OUT FILES...): a library's sources, listed by name so that a new
# file is a visible change of the build. A library whose modules are yet to
# come (no files) gets one empty source, so that it still builds.
function(qm_sources out)
    set(files ${ARGN})
    if(NOT files)
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/empty_library.cpp)
        file(WRITE ${empty} "// no modules yet\n")
        set(files ${empty})
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
