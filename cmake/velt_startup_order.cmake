# velt_order_startup_code(<target> <order file>)
#   Links <target> with the functions named in <order file> (one symbol a line) first and side by side,
#   in an output section of their own before the rest of the code, which keeps its usual order. The
#   file lists what a start of the program runs (scripts/startup-order writes it); a name the code no
#   longer has matches nothing, and a function missing from the list only sits elsewhere. The linker
#   script made from the list only adds that section to the linker's default layout.
#   Valgrind knows no functions outside the section named .text: scripts/startup-order profiles a build
#   configured with VELT_STARTUP_ORDER off.
option(VELT_STARTUP_ORDER "Lay out the functions a start of velt-control runs side by side" ON)

function(velt_order_startup_code target order_file)
  if(NOT VELT_STARTUP_ORDER)
    return()
  endif()
  file(STRINGS ${order_file} symbols)
  set(script "SECTIONS\n{\n  .text.startup_order :\n  {\n")
  foreach(symbol IN LISTS symbols)
    # A complete-object constructor or destructor is an alias of the base-object one, whose name its
    # section has; a clone of a function may sit in the section of the function it was made from. A
    # function the compiler took for a cold one (a handler's) has the prefix of cold code.
    string(REGEX REPLACE "([CD])1E" "\\12E" section ${symbol})
    string(REGEX REPLACE "\\.(isra|constprop|part)\\.[0-9]+$" "" origin ${section})
    set(names ${section})
    if(NOT origin STREQUAL section)
      list(APPEND names ${origin})
    endif()
    foreach(name IN LISTS names)
      string(APPEND script
             "    *(.text.${name} .text.startup.${name} .text.hot.${name} .text.unlikely.${name})\n")
    endforeach()
  endforeach()
  string(APPEND script "  }\n}\nINSERT BEFORE .text;\n")
  set(script_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_startup_order.ld)
  file(CONFIGURE OUTPUT ${script_file} CONTENT "${script}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${order_file})
  target_link_options(${target} PRIVATE LINKER:-T,${script_file})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script_file})
endfunction()
