# The release target of the Windows build: `cmake --build <folder> --target release` writes
#   glyphcast-<version>-win64.zip   both programs (stripped), README.txt, LICENSE.txt and docs\
#                                   (the manual's pages, which README.txt links to, and their pictures)
#   glyphcast-<version>-win64.msi   a Windows Installer package of the same, made by wixl
# into the build folder.
find_program(WIXL_EXECUTABLE wixl)
set(release_name glyphcast-${PROJECT_VERSION}-win64)
set(release_dir ${CMAKE_BINARY_DIR}/release)
set(stage ${release_dir}/${release_name})
set(release_zip ${CMAKE_BINARY_DIR}/${release_name}.zip)
set(release_msi ${CMAKE_BINARY_DIR}/${release_name}.msi)
set(text_file ${PROJECT_SOURCE_DIR}/cmake/windows_text_file.cmake)
if(WIXL_EXECUTABLE)
  # wixl takes the files it packs by paths relative to where it runs.
  set(make_msi COMMAND ${CMAKE_COMMAND} -E chdir ${release_dir} ${WIXL_EXECUTABLE} -a x64
    -D Version=${PROJECT_VERSION} -D SourceDir=${release_name} -D IconFile=glyphcast.ico
    -D Homepage=${GLYPHCAST_HOMEPAGE} -D DocsInclude=docs.wxi -o ${release_msi} ${PROJECT_SOURCE_DIR}/data/windows/glyphcast.wxs)
else()
  set(make_msi COMMAND ${CMAKE_COMMAND} -E echo "wixl (Debian package wixl) is missing: no .msi")
  set(make_msi ${make_msi} COMMAND ${CMAKE_COMMAND} -E false)
endif()
# The pages keep their names and places, so that README.txt's links (docs/manual.md, ...) and the
# pages' own links to each other and to their pictures resolve in the unpacked folder. The MSI lists
# the same files through docs.wxi, whose File lines are written here from the same list, into one
# component whose key path is the manual.
file(GLOB doc_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
file(GLOB doc_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
set(copy_docs COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/docs)
set(docs_include ${release_dir}/docs.wxi)
set(docs_files "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Include>\n")
foreach(doc IN LISTS doc_pages doc_pictures)
  get_filename_component(doc_name ${doc} NAME)
  if(doc MATCHES "[.]md$")
    list(APPEND copy_docs COMMAND ${CMAKE_COMMAND} -DIN=${doc} -DOUT=${stage}/docs/${doc_name}
      -P ${text_file})
  else()
    list(APPEND copy_docs COMMAND ${CMAKE_COMMAND} -E copy ${doc} ${stage}/docs)
  endif()
  # A File's Id takes letters, digits, '_' and '.' only.
  string(MAKE_C_IDENTIFIER "doc_${doc_name}" doc_id)
  set(key_path)
  if(doc_name STREQUAL "manual.md")
    set(key_path " KeyPath=\"yes\"")
  endif()
  string(APPEND docs_files "  <File Id=\"${doc_id}\" Name=\"${doc_name}\""
    " Source=\"$(var.SourceDir)/docs/${doc_name}\"${key_path}/>\n")
endforeach()
string(APPEND docs_files "</Include>\n")
set(docs_include_staged ${CMAKE_BINARY_DIR}/docs.wxi)
file(WRITE ${docs_include_staged} "${docs_files}")
list(APPEND copy_docs COMMAND ${CMAKE_COMMAND} -E copy ${docs_include_staged} ${docs_include})
add_custom_target(release
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_dir} ${release_zip} ${release_msi}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_STRIP} -o ${stage}/glyphcast.exe $<TARGET_FILE:glyphcast>
  COMMAND ${CMAKE_STRIP} -o ${stage}/glyphcast-convert.exe $<TARGET_FILE:glyphcast-convert>
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/README.md -DOUT=${stage}/README.txt
    -P ${text_file}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${stage}/LICENSE.txt
    -P ${text_file}
  ${copy_docs}
  COMMAND ${CMAKE_COMMAND} -E chdir ${release_dir}
    ${CMAKE_COMMAND} -E tar cf ${release_zip} --format=zip ${release_name}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/windows/glyphcast.ico ${release_dir}
  ${make_msi}
  COMMAND ${CMAKE_COMMAND} -E echo "Written: ${release_zip} ${release_msi}"
  DEPENDS glyphcast glyphcast-convert
  VERBATIM)
