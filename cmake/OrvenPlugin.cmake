# orven_add_plugin(PLUGIN UNITS_LIBRARY): the units of the folder and of its sub-folders form the static library
# UNITS_LIBRARY, which the plug-in and the tests link; PLUGIN.cpp holds the plug-in's exports. Only the folder
# itself is on the include path, so that a unit includes one of another sub-folder by naming the folder. Only the extern "C" entry points are
# visible (hidden visibility is the project's default); the load and unload routines run from the library's
# constructor and destructor.
function(orven_add_plugin plugin units_library)
    file(GLOB_RECURSE units CONFIGURE_DEPENDS *.cpp *.h *.ui *.qrc)
    list(FILTER units EXCLUDE REGEX "/${plugin}\\.cpp$")
    set(link orven_framework)
    if(units)
        add_library(${units_library} STATIC ${units})
        # Windows inherit their forms' Ui classes: the generated ui_*.h headers are part of the interface.
        target_include_directories(${units_library} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                                                           ${CMAKE_CURRENT_BINARY_DIR}/${units_library}_autogen/include)
        target_link_libraries(${units_library} PUBLIC orven_framework)
        set(link ${units_library})
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${plugin}.cpp)
        add_library(${plugin} SHARED ${plugin}.cpp)
        target_link_libraries(${plugin} PRIVATE ${link})
        set_target_properties(${plugin} PROPERTIES OUTPUT_NAME ${plugin} PREFIX lib)
        target_link_options(${plugin} PRIVATE LINKER:--no-undefined)
    endif()
endfunction()
