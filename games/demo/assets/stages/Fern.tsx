<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Fern" tilewidth="16" tileheight="16" tilecount="434" columns="16">
 <image source="Fern-tiles.png" width="256" height="448"/>
 <tile id="220">
  <properties>
   <property name="solid" value="top"/>
  </properties>
 </tile>
</tileset>
