<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Cinder" tilewidth="16" tileheight="16" tilecount="302" columns="16">
 <image source="Cinder-tiles.png" width="256" height="304"/>
 <tile id="197">
  <properties>
   <property name="solid" value="top"/>
  </properties>
 </tile>
</tileset>
