# velt_order_startup_code(<target> <order file>)
#   Links <target> with lld, the functions named in <order file> (one symbol a line) first and side by
#   side, the rest after them in their usual order. The file lists what a start of the program runs
#   (scripts/startup-order writes it); a name the code no longer has is skipped, and a function missing
#   from the list only sits elsewhere. Without lld the target is linked as before.
#   The relative relocations of such a target stay unpacked: the lld at hand packs them without the
#   version mark that the C library's loader requires of a file with packed ones.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VELT_LINKER_LLD)

function(velt_order_startup_code target order_file)
  if(NOT VELT_LINKER_LLD)
    return()
  endif()
  get_target_property(options ${target} LINK_OPTIONS)
  if(options)
    list(REMOVE_ITEM options "LINKER:-z,pack-relative-relocs")
    set_property(TARGET ${target} PROPERTY LINK_OPTIONS ${options})
  endif()
  target_link_options(${target} PRIVATE -fuse-ld=lld LINKER:--symbol-ordering-file=${order_file}
                      LINKER:--no-warn-symbol-ordering)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order_file})
endfunction()
