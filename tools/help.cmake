# The generator of the help document's board pictures. It draws with the board objects
# and the sprite sheet, as the game does, without the rest of the windows.
add_executable(kelorin-make-help-pictures ${PROJECT_SOURCE_DIR}/tools/make_help_pictures.cpp
               ${PROJECT_SOURCE_DIR}/ui/THelpPictures.cpp ${PROJECT_SOURCE_DIR}/ui/TImageSurface.cpp)
target_include_directories(kelorin-make-help-pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kelorin-make-help-pictures PRIVATE kelorin_boards kelorin_resources Qt6::Gui)

# Redraws the committed pictures in the source tree: ninja regenerate-help-pictures
add_custom_target(regenerate-help-pictures
  COMMAND kelorin-make-help-pictures ${PROJECT_SOURCE_DIR}/resources/help/boards
  COMMENT "Drawing the help's board pictures into resources/help/boards/"
  VERBATIM)
