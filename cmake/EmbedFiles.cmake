# orv_embed_files(<target> <symbol> <file>...)
# Turns each file into a byte array inside a generated source and adds it to
# <target>; at run time ui::EmbeddedFile("<file name>") finds it.
function(orv_embed_files target symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}_embedded.cpp)
  set(inputs)
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    list(APPEND inputs ${abs})
  endforeach()
  # A ";" would end the shell command, so the list travels joined by "|".
  string(REPLACE ";" "|" joined "${inputs}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DSYMBOL=${symbol} "-DINPUTS=${joined}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    COMMENT "Embedding ${symbol} resources"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
