<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Sky" tilewidth="16" tileheight="16" tilecount="332" columns="16">
 <image source="Sky-tiles.png" width="256" height="336"/>
</tileset>
